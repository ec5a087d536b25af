// The final picture: the scene (unit 0) lit by the accumulated bloom (unit 1).
// The bloom is lowered by variable 3, so the faint leftovers of the history
// vanish, then lifted along a saturating curve that reaches half strength at
// variable 1 and never exceeds variable 2, and screen-blended over the scene.
// A picture without bright parts therefore shows its colours unchanged.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform sampler2D textureSampler2;

void main() {
    vec3 scene = TEXTURE(textureSampler, texCoord).rgb;
    vec3 bloom = max(TEXTURE(textureSampler2, texCoord).rgb + shaderVariable3, 0.0);
    vec3 glow = shaderVariable2 * bloom / (bloom + shaderVariable1);
    fragColor = vec4(scene + glow * (1.0 - scene), 1.0);
}
