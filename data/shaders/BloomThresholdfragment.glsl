// Keeps the bright parts of the scene. Variables 1 and 2 are the texel size:
// one linear fetch at a texel corner averages a 2 x 2 neighbourhood, which
// softens the cut. Only the nearly white (luminance above 0.9) passes, so fog
// keeps its cloud shading under a soft glow.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform float shaderVariable1;
uniform float shaderVariable2;

void main() {
    vec3 colour = TEXTURE(textureSampler, texCoord + vec2(shaderVariable1, shaderVariable2) * 0.5).rgb;
    float brightness = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(colour * smoothstep(0.9, 1.0, brightness), 1.0);
}
