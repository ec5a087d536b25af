// The final picture: the scene (unit 0) lit by the accumulated bloom (unit 1).
// The bloom, lowered by variable 3 so faint leftovers vanish, is scaled by
// variable 1, capped at variable 2 and screen-blended over the scene, so a
// picture without bright parts shows its colours unchanged.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform sampler2D textureSampler2;
uniform float shaderVariable1;
uniform float shaderVariable2;
uniform float shaderVariable3;

void main() {
    vec3 scene = TEXTURE(textureSampler, texCoord).rgb;
    vec3 bloom = TEXTURE(textureSampler2, texCoord).rgb;
    vec3 glow = clamp((bloom + shaderVariable3) * shaderVariable1, 0.0, shaderVariable2);
    fragColor = vec4(scene + glow * (1.0 - scene), 1.0);
}
